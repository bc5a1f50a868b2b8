/*
 * Turns a flat key/value list into form fields and a parallel log list, tests whether a reply body
 * is shaped like JSON, and renders requests as log text with secret values masked.
 * DictionaryToWWWForm fills the PostLog that ToLog later prints, so form and log come from the
 * same pass. Reply bodies reach the log through LoggedBody, which masks before it cuts. No state
 * is kept between calls; results travel through return values and output arguments.
 */
#include "online/JsonControllerBase.h"

#include "engine/core/Log.h"

namespace Orrin::Json {

namespace {

// Mutually recursive with ArrayToString, so a nested array keeps its own braces, as in "{a, {b,
// c}}".
std::string ElementText(const JsonParameter& element) {
    if (element.IsArray()) return JsonControllerBase::ArrayToString(element.Elements());
    return element.Text();
}

// Where the JSON string token that opens at text[start] closes; npos when it never does.
std::size_t ClosingQuote(std::string_view text, std::size_t start) {
    std::size_t at = start + 1;
    while (at < text.size() && text[at] != '"') at += text[at] == '\\' ? 2 : 1;
    // Skipping two characters at a backslash keeps an escaped quote from ending the token; a
    // backslash in last place steps past the end, hence the bounds check.
    return at < text.size() ? at : std::string_view::npos;
}

std::size_t SkipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
        ++at;
    return at;
}

}  // namespace

bool JsonControllerBase::DictionaryToWWWForm(eng::HttpForm& form, PostLog& post,
                                             const JsonParameters& parameter) {
    form = {};
    post.clear();
    if (parameter.empty()) {
        eng::Log::Error("formが設定されていません。");
        return false;
    }
    if (parameter.size() % 2 != 0) {
        eng::Log::Error("Postするkeyとobjectの数が一致していません");
        return false;
    }
    for (std::size_t i = 0; i < parameter.size(); i += 2) {
        const JsonParameter& key = parameter[i];
        const JsonParameter& value = parameter[i + 1];
        if (key.IsNull()) {
            eng::Log::Error("Postするkeyがnullです : " + std::to_string(i));
            // Only this pair is dropped; the remaining pairs are still added and the call returns
            // true.
            continue;
        }
        std::string keyText = ElementText(key);
        if (value.IsArray()) {
            SetFromArray(form, keyText, value.Elements());
            post.emplace_back(keyText, ArrayToString(value.Elements()));
        } else {
            // A null value adds no field yet is still logged with an empty text, whereas a null
            // inside an array is sent as an empty field.
            if (!value.IsNull()) form.Add(keyText, value.Text());
            post.emplace_back(keyText, value.Text());
        }
    }
    return true;
}

void JsonControllerBase::SetFromArray(eng::HttpForm& form, const std::string& fieldName,
                                      const std::vector<JsonParameter>& array) {
    for (const JsonParameter& element : array) {
        if (element.IsArray()) {
            SetFromArray(form, fieldName, element.Elements());
        } else {
            form.Add(fieldName, element.Text());
        }
    }
}

bool JsonControllerBase::IsJson(const eng::HttpRequest* www) {
    if (!www || www->HasError()) return false;
    const std::string& text = www->Body();
    // A shape test without parsing: "{x}" passes, while "{}" followed by a newline does not.
    return !text.empty() && text.front() == '{' && text.back() == '}';
}

std::string JsonControllerBase::ToLog(const eng::HttpRequest& www, const PostLog& post) {
    std::string log = "Url : " + www.Url();
    for (const auto& [key, value] : post) {
        log += "\nPost " + key + " : ";
        log += IsSecretField(key) ? std::string(SecretMask) : value;
    }
    if (!www.HasError()) {
        log += "\ntext : " + LoggedBody(www.Body());
    } else {
        log += "\nerorr : " + www.Error();
    }
    return log;
}

std::string JsonControllerBase::ArrayToString(const std::vector<JsonParameter>& array) {
    std::string text = "{";
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (i > 0) text += ", ";
        text += ElementText(array[i]);
    }
    return text + "}";
}

bool JsonControllerBase::IsSecretField(std::string_view key) {
    // The generate id is the player's key for every call: whoever reads it can act as the player. The
    // takeover ID is half of the takeover login.
    return key == "password" || key == "new_password" || key == "generate_id" || key == "generateId" ||
           key == "link_id" || key == "new_link_id";
}

std::string JsonControllerBase::LoggedBody(std::string_view text) {
    std::string masked = MaskSecretMembers(text);
    if (masked.size() <= MaxLoggedBodyBytes) return masked;
    // If byte 1024 is the second byte of a character that starts at 1023, cut moves back to 1023
    // and that character is left out whole.
    std::size_t cut = MaxLoggedBodyBytes;
    // Cut before a UTF-8 continuation byte never: back up to the start of a character.
    while (cut > 0 && (static_cast<unsigned char>(masked[cut]) & 0xC0) == 0x80) --cut;
    // The size noted is that of the original text, which can differ from the masked one.
    return masked.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string JsonControllerBase::MaskSecretMembers(std::string_view text) {
    std::string masked;
    // Input before this index has already been written out, either as it was or as the mask.
    std::size_t copied = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '"') {
            ++at;
            continue;
        }
        std::size_t keyClose = ClosingQuote(text, at);
        if (keyClose == std::string_view::npos) break;
        std::string_view key = text.substr(at + 1, keyClose - at - 1);
        // Stepping over the whole token keeps escaped quotes inside it from being taken for the
        // start of a key.
        at = keyClose + 1;
        std::size_t colon = SkipSpace(text, at);
        if (!IsSecretField(key) || colon >= text.size() || text[colon] != ':') continue;
        std::size_t valueStart = SkipSpace(text, colon + 1);
        if (valueStart >= text.size() || text[valueStart] == '{' || text[valueStart] == '[') continue;
        std::size_t valueEnd = valueStart;
        if (text[valueStart] == '"') {
            std::size_t valueClose = ClosingQuote(text, valueStart);
            // A value whose quote never closes is masked through to the end of the text.
            valueEnd = valueClose == std::string_view::npos ? text.size() : valueClose + 1;
        } else {
            // A bare value ends at a delimiter: in {"link_id": 42} the 42 becomes the quoted mask
            // and the closing brace stays.
            while (valueEnd < text.size() &&
                   std::string_view(",}] \t\r\n").find(text[valueEnd]) == std::string_view::npos)
                ++valueEnd;
        }
        masked.append(text.substr(copied, valueStart - copied));
        masked += '"';
        masked += SecretMask;
        masked += '"';
        copied = at = valueEnd;
    }
    masked.append(text.substr(copied));
    return masked;
}

}  // namespace Orrin::Json
