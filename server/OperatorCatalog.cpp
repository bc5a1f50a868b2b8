/*
 * Checks operator-edited JSON lists against a fixed table of members per kind and moves them
 * between one JSON document and the store. Import validates and completes every entry in memory,
 * then replaces the lists it was given inside one transaction. Export reads the stored entries
 * back into a document of the same shape, which Import accepts. Bad input is reported by
 * std::invalid_argument with a message naming the list, member or id at fault.
 */
#include "server/OperatorCatalog.h"

#include <stdexcept>

#include "server/DateTimeText.h"
#include "server/Store.h"
#include "server/Utf8.h"

namespace bwserver {
namespace {

enum class Type { Int, Bool, Text, DateTime };

// One member an entry may hold, with the type its value must have.
struct Member {
    const char* name;
    Type type;
};

// The tables are static, so the returned reference stays valid. The throw for an unknown kind also
// serves callers that only want the kind checked.
const std::vector<Member>& Members(const std::string& kind) {
    static const std::vector<Member> general = {
        {"id", Type::Int},       {"active", Type::Bool},    {"int1", Type::Int},     {"int2", Type::Int},
        {"int3", Type::Int},     {"int4", Type::Int},       {"int5", Type::Int},     {"string1", Type::Text},
        {"string2", Type::Text}, {"string3", Type::Text},   {"string4", Type::Text}, {"string5", Type::Text},
        {"common", Type::Text},  {"start", Type::DateTime}, {"end", Type::DateTime}};
    static const std::vector<Member> incentive = {
        {"id", Type::Int},        {"spot", Type::Int},          {"active", Type::Bool},
        {"language", Type::Text}, {"firstView", Type::Int},     {"last", Type::Bool},
        {"interval", Type::Int},  {"incentiveType", Type::Int}, {"incentiveVolume", Type::Int},
        {"title", Type::Text},    {"message", Type::Text},      {"textOk", Type::Text},
        {"textNg", Type::Text},   {"imageName", Type::Text},    {"url", Type::Text},
        {"appVer", Type::Text},   {"start", Type::DateTime},    {"end", Type::DateTime}};
    static const std::vector<Member> ad = {
        {"id", Type::Int},      {"platform", Type::Int}, {"spot", Type::Int},   {"type", Type::Int},
        {"active", Type::Bool}, {"percent", Type::Int},  {"reward", Type::Int}, {"language", Type::Text}};
    if (kind == "general") return general;
    if (kind == "incentive") return incentive;
    if (kind == "ad") return ad;
    throw std::invalid_argument("unknown kind " + kind);
}

// Text and DateTime both default to an empty string, which Checked accepts for either, so a
// normalized entry passes Normalize again unchanged.
nlohmann::json Default(Type type) {
    switch (type) {
        case Type::Int:
            return 0;
        case Type::Bool:
            return false;
        default:
            return "";
    }
}

// Returns the value in the form to be stored, or throws with the member's name.
nlohmann::json Checked(const Member& member, const nlohmann::json& value) {
    std::string name = member.name;
    switch (member.type) {
        case Type::Int:
            if (!value.is_number_integer()) throw std::invalid_argument(name + " must be an integer");
            // Integers are held to the 32-bit range, so 3000000000 is refused; a number written as
            // 5.0 already failed the integer test above.
            if (value.get<std::int64_t>() < INT32_MIN || value.get<std::int64_t>() > INT32_MAX) {
                throw std::invalid_argument(name + " is out of range");
            }
            return value;
        case Type::Bool:
            if (value.is_boolean()) return value;
            // Numbers are taken as flags too: 0 becomes false and any other integer true, so a
            // real boolean is stored.
            if (value.is_number_integer()) return value.get<std::int64_t>() != 0;
            throw std::invalid_argument(name + " must be true or false");
        case Type::Text:
        case Type::DateTime: {
            if (!value.is_string()) throw std::invalid_argument(name + " must be a string");
            std::string text = value.get<std::string>();
            if (!Utf8::IsValid(text)) throw std::invalid_argument(name + " is not valid UTF-8");
            // An empty string is allowed as a date left open. Anything else must be a real date
            // and time, so 2024-02-30 00:00:00 is refused; the text itself is kept as written.
            if (member.type == Type::DateTime && !text.empty() && !DateTimeText::Parse(text)) {
                throw std::invalid_argument(name + " must be empty or yyyy-MM-dd HH:mm:ss");
            }
            return text;
        }
    }
    return value;
}

}  // namespace

const std::vector<std::string>& OperatorCatalog::Kinds() {
    static const std::vector<std::string> kinds = {"general", "incentive", "ad"};
    return kinds;
}

std::string OperatorCatalog::ListName(const std::string& kind) {
    // Called only for its throw, so that an unknown kind never yields a list name.
    Members(kind);
    return kind + "List";
}

nlohmann::json OperatorCatalog::Normalize(const std::string& kind, const nlohmann::json& entry) {
    const auto& members = Members(kind);
    if (!entry.is_object()) throw std::invalid_argument(kind + " entries must be objects");
    // Refusing unknown members catches a misspelt name, which would otherwise vanish and leave the
    // default in its place.
    for (const auto& [key, value] : entry.items()) {
        bool known = false;
        for (const auto& member : members) known = known || key == member.name;
        if (!known) throw std::invalid_argument("unknown member " + key + " in a " + kind + " entry");
    }
    // The id has no usable default: entries lacking one would all become id 0.
    if (!entry.contains("id")) throw std::invalid_argument(kind + " entries need an id");
    nlohmann::json normalized = nlohmann::json::object();
    for (const auto& member : members) {
        auto found = entry.find(member.name);
        // The result holds every member of the kind. An ad entry of just {"id": 7} comes out with
        // all eight, such as platform 0, active false and an empty language.
        normalized[member.name] = found == entry.end() ? Default(member.type) : Checked(member, *found);
    }
    return normalized;
}

void OperatorCatalog::Import(Store& store, const nlohmann::json& document) {
    if (!document.is_object()) throw std::invalid_argument("the operator file must hold one JSON object");
    // List names are checked first, so a misspelt list stops the import instead of being passed
    // over.
    for (const auto& [key, value] : document.items()) {
        bool known = false;
        for (const auto& kind : Kinds()) known = known || key == ListName(kind);
        if (!known) throw std::invalid_argument("unknown list " + key);
    }
    std::vector<std::pair<std::string, std::vector<nlohmann::json>>> lists;
    for (const auto& kind : Kinds()) {
        auto list = document.find(ListName(kind));
        // A list left out keeps its stored entries, whereas an empty array goes on to clear its
        // kind.
        if (list == document.end()) continue;
        if (!list->is_array()) throw std::invalid_argument(ListName(kind) + " must be an array");
        std::vector<nlohmann::json> entries;
        for (const auto& entry : *list) entries.push_back(Normalize(kind, entry));
        lists.emplace_back(kind, std::move(entries));
    }
    // Starts only after every list has passed validation, so a malformed entry throws before the
    // store is touched.
    store.Transact([&](StoreSession& session) {
        for (const auto& [kind, entries] : lists) {
            session.ClearOperatorEntries(kind);
            for (const auto& entry : entries) {
                // The kind was just cleared, so an entry found under this id can only come from
                // earlier in the same list. With ids 3, 5, 3 the third removal succeeds and the
                // import throws.
                if (!session.RemoveOperatorEntry(kind, entry["id"].get<std::int64_t>())) {
                    session.PutOperatorEntry(kind, entry["id"].get<std::int64_t>(), entry.dump());
                } else {
                    throw std::invalid_argument("id " + entry["id"].dump() + " appears twice in " +
                                                ListName(kind));
                }
            }
        }
    });
}

nlohmann::json OperatorCatalog::Export(Store& store) {
    nlohmann::json document = nlohmann::json::object();
    // Reads all kinds in one transaction. A kind without entries still appears as an empty array,
    // so importing the result clears that kind.
    store.Transact([&](StoreSession& session) {
        for (const auto& kind : Kinds()) {
            nlohmann::json list = nlohmann::json::array();
            for (const auto& text : session.OperatorEntries(kind))
                list.push_back(nlohmann::json::parse(text));
            document[ListName(kind)] = list;
        }
    });
    return document;
}

}  // namespace bwserver
