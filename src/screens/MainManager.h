#pragma once

#include "engine/core/Component.h"
#include "online/User.h"
#include "online/UserDto.h"

// The one persistent app object of the boot scene. It holds the player's server identity and runs the
// steps that follow a successful login.
class MainManager : public eng::Component {
  public:
    // The live manager, or null before the boot scene made it.
    static MainManager* Instance();
    // The player's identity client; lives for the process.
    static Orrin::User& User();

    // After a register or login: the install referrer, the analytics user, the stored ids and the
    // come-back measurement.
    static void SuccessLoginUser(const Orrin::UserDto& userDto);

    void Awake() override;
};
