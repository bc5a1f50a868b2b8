/*
 * Carries out one administration command given as a list of words, writes its result to a stream
 * and returns an exit code. Run splits the words into positional words and options, then either
 * copies between two stores or opens one and passes it to RunCommand, which picks the handler.
 * Handlers signal bad input by throwing, and Run turns the exception into one line on the error
 * stream. Lines that confirm a change are written only after the store call has returned.
 */
#include "server/AdminCommand.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "server/DateTimeText.h"
#include "server/OperatorCatalog.h"
#include "server/OperatorLogin.h"
#include "server/PasswordHasher.h"
#include "server/SaveService.h"
#include "server/Store.h"
#include "server/StoreCopy.h"
#include "server/StoreUri.h"
#include "server/Utf8.h"

namespace bwserver {
namespace {

// "--name value" options after the positional words of a command.
struct Arguments {
    std::vector<std::string> words;
    std::map<std::string, std::string> options;
};

// A word starting with -- is an option name and takes the next word as its value, whatever that
// looks like; the rest stay positional, in order. So present grant --to all --count 5 gives the
// words present and grant and the options to=all and count=5. A repeated option keeps its last
// value.
Arguments Split(const std::vector<std::string>& args) {
    Arguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].rfind("--", 0) == 0) {
            if (i + 1 >= args.size()) throw std::invalid_argument("option " + args[i] + " needs a value");
            parsed.options[args[i].substr(2)] = args[i + 1];
            ++i;
        } else {
            parsed.words.push_back(args[i]);
        }
    }
    return parsed;
}

// The fallback stands in only for an absent option; one given with an empty value returns the
// empty text.
std::string Option(const Arguments& args, const std::string& name, const std::string& fallback = {}) {
    auto found = args.options.find(name);
    return found == args.options.end() ? fallback : found->second;
}

std::string RequiredOption(const Arguments& args, const std::string& name) {
    auto found = args.options.find(name);
    if (found == args.options.end()) throw std::invalid_argument("missing option --" + name);
    return found->second;
}

// stoi stops at the first character it can't use, so used is compared with the whole length: 12x
// gives used 2 against size 3 and is refused. Text without a number or beyond int makes stoi
// throw, which sets used to 0 and ends in the same message. Both min and max are allowed values.
int IntegerOption(const Arguments& args, const std::string& name, int min, int max) {
    std::string text = RequiredOption(args, name);
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || value < min || value > max) {
        throw std::invalid_argument("--" + name + " must be an integer from " + std::to_string(min) + " to " +
                                    std::to_string(max));
    }
    return value;
}

// An absent option and an empty one both give nullopt, leaving the default to the caller.
std::optional<std::int64_t> DateOption(const Arguments& args, const std::string& name) {
    std::string text = Option(args, name);
    if (text.empty()) return std::nullopt;
    auto parsed = DateTimeText::Parse(text);
    if (!parsed) throw std::invalid_argument("--" + name + " must be yyyy-MM-dd HH:mm:ss");
    return parsed;
}

std::string TextOption(const Arguments& args, const std::string& name, bool required) {
    std::string text = required ? RequiredOption(args, name) : Option(args, name);
    if (!Utf8::IsValid(text)) throw std::invalid_argument("--" + name + " is not valid UTF-8");
    return text;
}

nlohmann::json ReadJsonFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::invalid_argument("cannot read " + path);
    // With exceptions turned off, a syntax error yields a discarded value, so the message can name
    // the file.
    nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
    if (document.is_discarded()) throw std::invalid_argument(path + " is not valid JSON");
    return document;
}

bool IsKind(const std::string& word) {
    for (const auto& kind : OperatorCatalog::Kinds()) {
        if (kind == word) return true;
    }
    return false;
}

std::int64_t SystemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// accountId stays unset for the target all, which ListPresents prints as all. Otherwise the player
// is looked up in the same transaction that inserts, and an unknown public id throws before the
// insert.
void GrantPresent(Store& store, const Arguments& args, std::ostream& out, const AdminCommand::Clock& clock) {
    PresentRecord present;
    present.itemId = IntegerOption(args, "item", 1, INT32_MAX);
    present.count = IntegerOption(args, "count", 0, static_cast<int>(SaveService::MaxAmount));
    present.description = TextOption(args, "description", true);
    present.title = TextOption(args, "title", false);
    std::string target = RequiredOption(args, "to");
    std::int64_t now = clock ? clock() : SystemNow();
    present.start = DateOption(args, "start").value_or(now);
    present.end = DateOption(args, "end");
    // Without --start the end is measured against now, so an end already past is refused; an end
    // equal to the start passes.
    if (present.end && *present.end < present.start) throw std::invalid_argument("--end lies before --start");
    store.Transact([&](StoreSession& session) {
        if (target != "all") {
            auto user = session.FindUserByPublicId(target);
            if (!user) throw std::invalid_argument("no player has the public id " + target);
            present.accountId = user->accountId;
        }
        present.id = session.InsertPresent(present);
    });
    out << "present " << present.id << " granted to " << target << "\n";
}

void ListPresents(Store& store, std::ostream& out) {
    nlohmann::json list = nlohmann::json::array();
    store.Transact([&](StoreSession& session) {
        for (const auto& present : session.AllPresents()) {
            // A braced list of pairs that each begin with a string becomes one JSON object. Both
            // sides of the "to" choice are wrapped as json because the conditional needs one type
            // for a number and a text.
            list.push_back(
                {{"id", present.id},
                 {"to", present.accountId ? nlohmann::json(*present.accountId) : nlohmann::json("all")},
                 {"itemId", present.itemId},
                 {"count", present.count},
                 {"title", present.title},
                 {"description", present.description},
                 {"start", DateTimeText::Format(present.start)},
                 {"end", present.end ? DateTimeText::Format(*present.end) : ""}});
        }
    });
    out << list.dump(2) << "\n";
}

// The dashboard password comes from a file or standard input, never from the command line, where
// other users of the machine could read it.
void SetOperatorPassword(Store& store, const Arguments& args, std::ostream& out) {
    std::string path = Option(args, "password-file");
    std::string password;
    if (path.empty()) {
        std::getline(std::cin, password);
    } else {
        std::ifstream file(path);
        if (!file) throw std::invalid_argument("cannot read " + path);
        std::getline(file, password);
    }
    // getline drops the line feed but keeps the carriage return of a file with Windows line ends,
    // which would otherwise become part of the password.
    if (!password.empty() && password.back() == '\r') password.pop_back();
    if (!Utf8::IsValid(password)) throw std::invalid_argument("the password is not valid UTF-8");
    OperatorLogin::SetPassword(store, PasswordHasher(), password);
    out << "operator password set\n";
}

// An entry's JSON has to arrive as one argument, quoted in the shell: put needs exactly three
// words, and JSON split at its spaces would end as an unknown command.
void RunKindCommand(Store& store, const std::string& kind, const Arguments& args, std::ostream& out) {
    std::string verb = args.words.size() > 1 ? args.words[1] : "";
    if (verb == "list") {
        out << OperatorCatalog::Export(store)[OperatorCatalog::ListName(kind)].dump(2) << "\n";
    } else if (verb == "put" && args.words.size() == 3) {
        nlohmann::json entry = nlohmann::json::parse(args.words[2], nullptr, false);
        if (entry.is_discarded()) throw std::invalid_argument("the entry is not valid JSON");
        // The row's key is taken from the normalized entry, so the id stored beside the text and
        // the id inside it agree.
        nlohmann::json normalized = OperatorCatalog::Normalize(kind, entry);
        store.Transact([&](StoreSession& session) {
            session.PutOperatorEntry(kind, normalized["id"].get<std::int64_t>(), normalized.dump());
        });
        out << kind << " " << normalized["id"] << " stored\n";
    } else if (verb == "remove" && args.words.size() == 3) {
        std::int64_t id = std::stoll(args.words[2]);
        bool removed = false;
        // The flag is carried out of the lambda so that an id matching nothing becomes an error
        // rather than a silent success.
        store.Transact([&](StoreSession& session) { removed = session.RemoveOperatorEntry(kind, id); });
        if (!removed) throw std::invalid_argument("no " + kind + " entry has the id " + args.words[2]);
        out << kind << " " << id << " removed\n";
    } else {
        throw std::invalid_argument("unknown " + kind + " command");
    }
}

// Needs at least one word, which Run makes sure of. The fixed commands match on their word count
// too, so import without a file falls through to the last branch and is reported as unknown.
void RunCommand(Store& store, const Arguments& args, std::ostream& out, const AdminCommand::Clock& clock) {
    const std::string& command = args.words.front();
    if (command == "import" && args.words.size() == 2) {
        OperatorCatalog::Import(store, ReadJsonFile(args.words[1]));
        out << "imported " << args.words[1] << "\n";
    } else if (command == "export" && args.words.size() == 1) {
        out << OperatorCatalog::Export(store).dump(2) << "\n";
    } else if (command == "present" && args.words.size() == 2 && args.words[1] == "grant") {
        GrantPresent(store, args, out, clock);
    } else if (command == "present" && args.words.size() == 2 && args.words[1] == "list") {
        ListPresents(store, out);
    } else if (command == "operator-password" && args.words.size() == 1) {
        SetOperatorPassword(store, args, out);
    } else if (IsKind(command)) {
        RunKindCommand(store, command, args, out);
    } else {
        throw std::invalid_argument("unknown command " + command);
    }
}

}  // namespace

void AdminCommand::PrintUsage(std::ostream& out) {
    out << "usage: boardwright-server admin [--db FILE | --store sqlite:FILE|postgres:CONNINFO] COMMAND\n"
           "  import FILE                      replace the lists that FILE holds (generalList, "
           "incentiveList, adList)\n"
           "  export                           print every list as one operator file\n"
           "  general|incentive|ad list        print one list\n"
           "  general|incentive|ad put JSON    add or replace one entry (by its id)\n"
           "  general|incentive|ad remove ID   remove one entry\n"
           "  present grant --to all|PUBLIC_ID --item N --count N --description TEXT\n"
           "                [--title TEXT] [--start 'yyyy-MM-dd HH:mm:ss'] [--end 'yyyy-MM-dd HH:mm:ss']\n"
           "  present list                     print every present granted\n"
           "  operator-password [--password-file FILE]\n"
           "                                   set the dashboard password (read from FILE or the first\n"
           "                                   line of standard input; at least 8 characters)\n"
           "  copy --from STORE --to STORE     copy every row into an empty store (such as\n"
           "                                   --from sqlite:FILE --to postgres:CONNINFO) and check it\n";
}

// Returns 0 on success, 1 for a failure told on err, and 2 when no command was given. The split is
// inside the try, so an option without a value is reported like a failing command.
int AdminCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const Clock& clock) {
    try {
        Arguments parsed = Split(args);
        // --store wins over --db, and the default file name serves when neither is given. Both are
        // then erased, so handlers don't see them.
        std::string db = Option(parsed, "store", Option(parsed, "db", "boardwright.db"));
        parsed.options.erase("db");
        parsed.options.erase("store");
        if (parsed.words.empty() || parsed.words.front() == "help") {
            PrintUsage(parsed.words.empty() ? err : out);
            return parsed.words.empty() ? 2 : 0;
        }
        // Handled before a store is opened, because copy works on the two stores named by its own
        // options and has no use for the default one.
        if (parsed.words.front() == "copy") {
            StoreCopy::Run(StoreUri::Parse(RequiredOption(parsed, "from")),
                           StoreUri::Parse(RequiredOption(parsed, "to")), out);
            return 0;
        }
        std::unique_ptr<Store> store = StoreUri::Parse(db).Open(1);
        RunCommand(*store, parsed, out, clock);
        return 0;
    } catch (const std::exception& error) {
        err << "admin: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace bwserver
