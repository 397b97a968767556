/*
 * Gives a runtime its own set of phone services and lets the front end swap them one at a time;
 * replacing one destroys the old object at once, so a reference taken from a getter must not
 * outlive the next Install.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/core/Runtime.h"

namespace engine {

PlatformServices& PlatformServices::Current() {
    return Runtime::Current().Local<PlatformServices>();
}

void PlatformServices::Install(std::unique_ptr<PublisherSdk> service) {
    if (service) _publisherSdk = std::move(service);
}
void PlatformServices::Install(std::unique_ptr<Haptics> service) {
    if (service) _haptics = std::move(service);
}
void PlatformServices::Install(std::unique_ptr<LocalNotifications> service) {
    if (service) _notifications = std::move(service);
}
void PlatformServices::Install(std::unique_ptr<StoreReview> service) {
    if (service) _storeReview = std::move(service);
}

void PlatformServices::Install(std::unique_ptr<InstallSource> service) {
    if (service) _installSource = std::move(service);
}

}  // namespace engine
