/*
 * Creates the one OnlineManager on the first call to Instance.
 */
#include "Scripts/Common/Mobile/OnlineManager.h"

namespace Quorvane {

OnlineManager& OnlineManager::Instance() {
    static OnlineManager instance;
    return instance;
}

} // namespace Quorvane
