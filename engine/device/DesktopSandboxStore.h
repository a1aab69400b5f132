#pragma once
// A sandbox store for desktop builds: the products the game offers (asked for when the store
// initialises, once the game's data has loaded), a purchase that asks the player to confirm it, and
// purchases kept pending in a file until the game confirms them, so that they survive a restart and
// are delivered again at the next initialisation. No money moves.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/device/IStorePurchasing.h"

namespace Engine {

class DesktopSandboxStore : public IStorePurchasing {
public:
    struct Offer {
        std::string id;
        double price = 0.0;
        std::string currencyCode = "USD";
        std::string priceText; // "$2.99"
    };
    // The offers on sale now.
    using OfferSource = std::function<std::vector<Offer>()>;
    // Asks the player whether to buy; `answer(true)` buys. The answer may come later; only the first
    // answer counts. Returns what takes the question away when it is answered otherwise (Answer), or
    // nothing.
    using Close = std::function<void()>;
    using Confirm = std::function<Close(const StoreProduct& product, std::function<void(bool)> answer)>;

    DesktopSandboxStore(OfferSource offers, std::filesystem::path pendingFile, Confirm confirm);

    void Initialize(IStoreListener& listener, std::vector<ProductDefinition> products) override;
    const StoreProduct* WithID(const std::string& id) const override;
    std::vector<StoreProduct> All() const override { return _products; }
    void InitiatePurchase(const std::string& id) override;
    void ConfirmPendingPurchase(const StoreProduct& purchase) override;

    // The purchases not yet confirmed, as kept in the file.
    std::vector<StoreProduct> Pending() const;

    // Answers the question being asked, as the player's answer would (scripted and headless runs), and
    // takes the question away. False when no question is open.
    bool Answer(bool buy);
    bool IsAsking() const { return static_cast<bool>(_answer); }

private:
    void Deliver(const StoreProduct& purchase);
    bool WritePending(const std::vector<StoreProduct>& pending) const;

    OfferSource _offers;
    std::filesystem::path _pendingFile;
    Confirm _confirm;
    IStoreListener* _listener = nullptr;
    std::vector<StoreProduct> _products;
    std::function<void(bool)> _answer; // the open question's; empty when none is open
    Close _close;                      // takes the open question away
    std::uint64_t _question = 0;       // the number of questions asked
};

} // namespace Engine
