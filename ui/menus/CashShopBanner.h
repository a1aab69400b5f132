#pragma once
// The heading strip of a section of the cash shop.

#include <string>

#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"

namespace Engine {
class Text;
class Transform;
} // namespace Engine

namespace Quillmere {

class CashShopBanner : public Engine::Component {
public:
    static constexpr const char* TextPath = "Text";

    // From the template "UI/CashShopBanner".
    class Factory : public Engine::PlaceholderFactory<CashShopBanner> {
    public:
        // Under `parent`, keeping its local layout.
        CashShopBanner* Create(Engine::Transform& parent, const std::string& heading);
    };

    void SetText(const std::string& heading);

protected:
    void Awake() override { FindText(); }

private:
    void FindText();

    Engine::Text* _text = nullptr;
};

} // namespace Quillmere
