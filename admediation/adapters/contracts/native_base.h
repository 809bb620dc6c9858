// The contract of a native adapter: an ad drawn into the game's own widgets. The widgets are
// held as weak references, since the adapter outlives the scene they belong to. Depends on the
// configuration's enums and the engine's user interface.
#pragma once

#include <string>

#include "admediation/adapters/contracts/ad_network_adapter.h"
#include "admediation/config/network_type.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Korvale {

class NativeBase : public AdNetworkAdapter {
public:
    virtual void Initialize(const std::string& id, const std::string& appId,
                            NetworkType::Consent consent) = 0;
    // Requests an ad; when it arrives, fills the widgets and shows registerObject.
    virtual void LoadAd(engine::Ref<engine::Object> registerObject,
                        engine::Ref<engine::ui::Image> adIcon,
                        engine::Ref<engine::ui::Image> adChoices,
                        engine::Ref<engine::ui::Text> adHeadline,
                        engine::Ref<engine::ui::Text> adCallToAction) = 0;
    // Hides registerObject.
    virtual void HideAd() = 0;

protected:
    NativeBase() = default;
};

}  // namespace Korvale
