#pragma once

// Puts the app-information check into the scene being built: the request at scene start and the
// update dialog it may open.
class AppInformationCheck {
  public:
    static void Build();
};
