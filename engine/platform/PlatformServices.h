#pragma once
#include <memory>
#include <string>

#include "engine/platform/Haptics.h"
#include "engine/platform/InstallSource.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/platform/StoreReview.h"

namespace engine {

// The phone services of one runtime, as the game reaches them. Each starts as
// its headless stand-in; the front end installs the device's versions before
// the game starts. Held per runtime, so every run and test starts clean.
class PlatformServices {
public:
    static PlatformServices& Current();

    // The application's names, for the notification channel.
    std::string companyName = "Tidehold";
    std::string productName = "Tidehold";

    PublisherSdk& GetPublisherSdk() { return *_publisherSdk; }
    Haptics& GetHaptics() { return *_haptics; }
    LocalNotifications& GetNotifications() { return *_notifications; }
    StoreReview& GetStoreReview() { return *_storeReview; }
    InstallSource& GetInstallSource() { return *_installSource; }

    // A null service keeps the current one.
    void Install(std::unique_ptr<PublisherSdk> service);
    void Install(std::unique_ptr<Haptics> service);
    void Install(std::unique_ptr<LocalNotifications> service);
    void Install(std::unique_ptr<StoreReview> service);
    void Install(std::unique_ptr<InstallSource> service);

private:
    std::unique_ptr<PublisherSdk> _publisherSdk = std::make_unique<PublisherSdk>();
    std::unique_ptr<Haptics> _haptics = std::make_unique<Haptics>();
    std::unique_ptr<LocalNotifications> _notifications = std::make_unique<LocalNotifications>();
    std::unique_ptr<StoreReview> _storeReview = std::make_unique<StoreReview>();
    std::unique_ptr<InstallSource> _installSource = std::make_unique<InstallSource>();
};

}  // namespace engine
