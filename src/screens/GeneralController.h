#pragma once

#include "engine/core/Component.h"
#include "online/GeneralJson.h"

// Asks the server for the app information when its scene starts: the server's clock (for the daily
// bonus), the server-driven settings and the update suggestion. A failed check changes nothing.
class GeneralController : public eng::Component {
  public:
    // The settings list was applied this run; later checks only refresh the server time.
    static inline bool ShowFlg = false;

    void Start() override;

    // What a successful reply does.
    static void Apply(const Orrin::GeneralJson& json);

  private:
    static void ApplyEntry(const Orrin::GeneralDto& entry);
};
