#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/HttpForm.h"
#include "engine/net/HttpRequest.h"
#include "online/JsonParameter.h"

namespace Orrin::Json {

// The helpers of JsonController that do not depend on the reply type: turning the parameter list into
// form fields, telling a JSON-shaped body, and the request's log text.
class JsonControllerBase {
  public:
    // The posted keys with their values' texts, in order, for the log only.
    using PostLog = std::vector<std::pair<std::string, std::string>>;

    // What stands in the log for the values of the secret fields: "password", "new_password", the
    // takeover IDs ("link_id", "new_link_id") and the player's generate id ("generate_id", "generateId").
    static constexpr std::string_view SecretMask = "********";
    // How much of a reply body a log line carries.
    static constexpr std::size_t MaxLoggedBodyBytes = 1024;

    // Builds the form from key, value, key, value, ... Refuses (logging why, leaving form and post
    // empty) an empty list or one with an odd count. A null value sends nothing for its key.
    static bool DictionaryToWWWForm(eng::HttpForm& form, PostLog& post, const JsonParameters& parameter);
    // One field per element under the same key: null as an empty text, nested arrays flattened.
    static void SetFromArray(eng::HttpForm& form, const std::string& fieldName,
                             const std::vector<JsonParameter>& array);
    // True when the transfer succeeded and its body starts with "{" and ends with "}".
    static bool IsJson(const eng::HttpRequest* www);
    static std::string ToLog(const eng::HttpRequest& www, const PostLog& post);
    // "{a, b, c}"
    static std::string ArrayToString(const std::vector<JsonParameter>& array);
    static bool IsSecretField(std::string_view key);
    // The text with the values of secret members replaced by the mask.
    static std::string MaskSecretMembers(std::string_view text);
    // The masked text cut to MaxLoggedBodyBytes (at a character boundary), with the full size noted.
    static std::string LoggedBody(std::string_view text);
};

}  // namespace Orrin::Json
