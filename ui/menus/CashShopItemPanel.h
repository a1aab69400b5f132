#pragma once
// A plain offer row (title, description, buy button) for a cash-shop panel builder. Its button only logs
// the product id: it buys nothing.

#include <string>

#include "engine/base/Event.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

namespace Quillmere {

class CashShopItemPanel : public Engine::Component {
public:
    static constexpr const char* TitlePath = "Title";
    static constexpr const char* DescriptionPath = "Description";
    static constexpr const char* IconPath = "Icon";
    static constexpr const char* BuyButtonPath = "BuyButton";

    // From the template "UI/CashShopItemPanel".
    class Factory : public Engine::PlaceholderFactory<CashShopItemPanel> {};

    // Looks the parts up, writes the title and description as given; the price and icon are not shown. A
    // second call replaces the button's action, so that a tap logs once.
    void ConfigureElements(const std::string& shopSKU, const std::string& title,
                           const std::string& description, const std::string& price,
                           const std::string& shopIcon);
    void BuyButtonClicked();

private:
    Engine::Text* _title = nullptr;
    Engine::Text* _description = nullptr;
    Engine::Image* _icon = nullptr;
    Engine::Button* _buyButton = nullptr;
    Engine::Subscription _buyTap;
    std::string _sku;
};

} // namespace Quillmere
