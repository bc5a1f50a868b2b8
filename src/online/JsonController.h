#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/net/JsonRecord.h"
#include "engine/net/TypeName.h"
#include "engine/platform/PlatformServices.h"
#include "online/JsonBase.h"
#include "online/JsonRequest.h"
#include "online/JsonThread.h"

namespace Orrin::Json {

// A backend request whose reply is read into Result. Making one starts it at once: the form is posted
// (or a GET sent when there are no parameters), the transfer is looked at once per frame on the
// persistent "Json Thread" object of this reply type, and exactly one of the two actions runs when it
// ends (none when the URL is empty). Callers need not keep the object; it is a handle for looking on.
template <typename Result>
class JsonController : public JsonControllerBase {
    static_assert(std::is_base_of_v<JsonBase, Result>, "a reply record derives from JsonBase");

  public:
    using SuccessAction = std::function<void(const Result&)>;

    static constexpr float DefaultTimeLimit = 30.0f;

    JsonController(std::string url, SuccessAction success, eng::Action failure, JsonParameters parameter = {})
        : JsonController(std::move(url), DefaultTimeLimit, std::move(success), std::move(failure),
                         std::move(parameter)) {}
    // An absent time limit waits for the transfer however long it takes.
    JsonController(std::string url, std::optional<float> timeLimit, SuccessAction success,
                   eng::Action failure, JsonParameters parameter = {}) {
        Initialise(std::move(url), timeLimit, std::move(success), std::move(failure), std::move(parameter));
    }

    bool IsComplete() const { return request_ && request_->IsComplete(); }
    JsonConnectionStatus CurrentStatus() const {
        return request_ ? request_->CurrentStatus() : JsonConnectionStatus::Connecting;
    }
    std::string Log() const { return request_ ? request_->Log() : std::string(); }

    // Reads a reply; nullopt (with an error log) when the text is not a Result.
    std::optional<Result> GetJsonObject(std::string_view text) {
        return request_ ? request_->GetJsonObject(text) : Request::Parse(text, nullptr);
    }

    // The persistent host of this reply type's routines, made on first use.
    static eng::Object* Host() {
        static std::weak_ptr<void> alive;
        static eng::Object* host = nullptr;
        if (alive.expired()) {
            host = eng::Object::Create("Json Thread");
            eng::Object::DontDestroyOnLoad(host);
            host->AddComponent<JsonThread>();
            alive = host->LifeToken();
        }
        return host;
    }

  private:
    // The request with its reply type: reads the body into Result and hands it to the success action.
    class Request : public JsonRequest {
      public:
        Request(std::string url, std::optional<float> timeLimit, SuccessAction success, eng::Action failure,
                JsonParameters parameter)
            : JsonRequest(std::move(url), timeLimit, std::move(failure), std::move(parameter),
                          eng::Services().http),
              success_(std::move(success)) {}

        std::optional<Result> GetJsonObject(std::string_view text) { return Parse(text, this); }

        static std::optional<Result> Parse(std::string_view text, Request* request) {
            nlohmann::json document;
            try {
                document = eng::JsonRecord::ParseText(text);
                if (document.is_object()) {
                    Result result{};
                    eng::JsonRecord::Read(document, result);
                    return result;
                }
            } catch (const std::exception&) {
                if (request) request->SetStatus(JsonConnectionStatus::JsonDeserializationFailure);
                eng::Log::Error("Jsonのデシリアライズに失敗 : \n" + LoggedBody(text));
                return std::nullopt;
            }
            eng::Log::Error("Jsonオブジェクトのキャストに失敗 : " + eng::TypeName::Of<Result>());
            return std::nullopt;
        }

      protected:
        bool DeliverReply(const std::string& text) override {
            std::optional<Result> result = GetJsonObject(text);
            if (!result || !result->error.empty() || !result->eof) return false;
            SetStatus(JsonConnectionStatus::Success);
            if (success_) success_(*result);
            return true;
        }

      private:
        SuccessAction success_;
    };

    void Initialise(std::string url, std::optional<float> timeLimit, SuccessAction success,
                    eng::Action failure, JsonParameters parameter) {
        if (url.empty()) {
            eng::Log::Error("urlが設定されていません。");
            return;
        }
        request_ = std::make_shared<Request>(std::move(url), timeLimit, std::move(success),
                                             std::move(failure), std::move(parameter));
        Host()->StartRoutine(Run(request_));
    }

    static eng::Routine Run(std::shared_ptr<Request> request) {
        request->Begin();
        while (!request->Step()) co_await eng::NextFrame();
    }

    std::shared_ptr<Request> request_;
};

}  // namespace Orrin::Json
