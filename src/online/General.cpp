/*
 * Requests the general list as GeneralJson and hands both of the caller's actions straight to the
 * JSON controller.
 */
#include "online/General.h"

#include "online/JsonController.h"
#include "online/Url.h"

namespace Orrin {

void General::GetGeneralList(SuccessAction success, eng::Action failure) {
    Json::JsonController<GeneralJson>(Url::Instance().General("GetGeneralList"), std::move(success),
                                      std::move(failure));
}

}  // namespace Orrin
