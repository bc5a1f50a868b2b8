#pragma once

namespace Orrin::Json {

// Where a backend request stands. A finished request ends in Success, Failure, WWWError, JsonLack or
// TimeOut; JsonDeserializationFailure is passed through on the way to Failure and Error is never set.
enum class JsonConnectionStatus {
    Connecting = 0,
    Success = 1,
    Failure = 2,
    Error = 3,
    WWWError = 4,
    JsonLack = 5,
    JsonDeserializationFailure = 6,
    TimeOut = 7,
};

inline const char* StatusName(JsonConnectionStatus status) {
    switch (status) {
        case JsonConnectionStatus::Connecting:
            return "Connecting";
        case JsonConnectionStatus::Success:
            return "Success";
        case JsonConnectionStatus::Failure:
            return "Failure";
        case JsonConnectionStatus::Error:
            return "Error";
        case JsonConnectionStatus::WWWError:
            return "WWWError";
        case JsonConnectionStatus::JsonLack:
            return "JsonLack";
        case JsonConnectionStatus::JsonDeserializationFailure:
            return "JsonDeserializationFailure";
        case JsonConnectionStatus::TimeOut:
            return "TimeOut";
    }
    return "Unknown";
}

}  // namespace Orrin::Json
