/*
 * Turns one boolean state into a lever position and the colours, textures and blend of two
 * materials. Clicks, direct state changes, the per-frame step and the editor step all go through
 * UpdateUI, which writes the whole look again and either starts the glide routines or jumps to the
 * end. Pointer enter and exit and the lock paint colours directly; the hover flag then keeps
 * UpdateUI from overwriting the lever's colours. Painting goes through the working-material
 * helpers, so a part without a usable copy gets one on first use.
 */
#include "app/ui/levrin/ToggleButton.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <exception>

namespace Levrin {

void ToggleButton::Reflect(Engine::TypeBuilder<ToggleButton>& type) {
    type.Field("IsClickable", &ToggleButton::IsClickable)
        .Field("toggleName", &ToggleButton::toggleName)
        .Field("backgroundImage", &ToggleButton::backgroundImage)
        .Field("leverImage", &ToggleButton::leverImage)
        .Field("material", &ToggleButton::material)
        .Field("size", &ToggleButton::size)
        .Field("backgroundOffSprite", &ToggleButton::backgroundOffSprite)
        .Field("backgroundOnSprite", &ToggleButton::backgroundOnSprite)
        .Field("leverOffSprite", &ToggleButton::leverOffSprite)
        .Field("leverOnSprite", &ToggleButton::leverOnSprite)
        .Field("backgroundColorOn", &ToggleButton::backgroundColorOn)
        .Field("backgroundColorOff", &ToggleButton::backgroundColorOff)
        .Field("leverColorOn", &ToggleButton::leverColorOn)
        .Field("leverColorOff", &ToggleButton::leverColorOff)
        .Field("leverColorHovered", &ToggleButton::leverColorHovered)
        .Field("type", &ToggleButton::type)
        .Field("hoverEffect", &ToggleButton::hoverEffect)
        .Field("backgroundTransitionType", &ToggleButton::backgroundTransitionType)
        .Field("leverTransitionType", &ToggleButton::leverTransitionType)
        .Field("animate", &ToggleButton::animate)
        .Field("isOn", &ToggleButton::isOn)
        .Field("onClick", &ToggleButton::onClick)
        .Operation("Click", &ToggleButton::Click)
        .Operation("SetToggleState", &ToggleButton::SetToggleState)
        .Operation("SetInteraction", &ToggleButton::SetInteraction);
}

ENGINE_REGISTER_COMPONENT(ToggleButton);

namespace {

constexpr const char* kContentTag = "Content";
// The single-precision value of 1e-5 squared: the lever is there below a distance of 1e-5.
constexpr float kArrivedSquared = 9.9999994e-11f;

struct PropertyIds {
    int color1 = Engine::Shader::PropertyToID("_Color1");
    int color2 = Engine::Shader::PropertyToID("_Color2");
    int mainTex1 = Engine::Shader::PropertyToID("_MainTex1");
    int mainTex2 = Engine::Shader::PropertyToID("_MainTex2");
    int blend = Engine::Shader::PropertyToID("_Blend");
};

const PropertyIds& Ids() {
    // Built on the first call, so the names are looked up once and not during static
    // initialisation.
    static const PropertyIds ids;
    return ids;
}

// The texture a sprite is cut from; none for an unset sprite.
std::shared_ptr<Engine::Texture2D> TextureOf(const Engine::AssetRef<Engine::Sprite>& sprite) {
    return sprite ? sprite->Texture() : nullptr;
}

void SetColors(Engine::Material* m, const Engine::Color& first, const Engine::Color& second) {
    // Null is what the working-material helpers give when no template is set; painting then does
    // nothing.
    if (m == nullptr) return;
    m->SetColor(Ids().color1, first);
    m->SetColor(Ids().color2, second);
}

void SetTextures(Engine::Material* m, const std::shared_ptr<Engine::Texture2D>& first,
                 const std::shared_ptr<Engine::Texture2D>& second) {
    if (m == nullptr) return;
    m->SetTexture(Ids().mainTex1, first);
    m->SetTexture(Ids().mainTex2, second);
}

float AnimationStep() {
    // The share of the remaining way to cover in this frame. At 1/60 s it is 15/60 = 0.25; from
    // 1/15 s upward the clamp holds it at 1, so a long frame lands on the target instead of
    // passing it.
    return std::clamp(Engine::Time::UnscaledDeltaTime() * ToggleButton::animationSpeed, 0.0f, 1.0f);
}

}  // namespace

// ---- Clicked

ToggleButtonClickedEvent::Id ToggleButtonClickedEvent::Subscribe(Handler handler) {
    handlers.emplace_back(nextId, std::move(handler));
    // Ids start at 1 and only grow, so an id is not given out twice and the 0 of an empty
    // subscription record matches no handler.
    return nextId++;
}

void ToggleButtonClickedEvent::Unsubscribe(Id id) {
    handlers.erase(std::remove_if(handlers.begin(), handlers.end(), [id](const auto& h) { return h.first == id; }),
                   handlers.end());
}

void ToggleButtonClickedEvent::Raise(ToggleButton& sender, const ToggleButtonClickedEventArgs& args) const {
    // Iterates over a copy because a handler may change the list while it runs. A handler that is
    // unsubscribed during the raise is therefore still called this time.
    const auto snapshot = handlers;
    Engine::Ref<ToggleButton> alive(&sender);
    for (const auto& [id, handler] : snapshot) {
        // A handler may destroy the switch, and this event with it. The copy and the reference are
        // locals, so the loop can still notice that and stop before passing a dead sender.
        if (!alive) return;
        // An exception is reported and the loop goes on, so one failing handler does not keep the
        // later ones from running.
        try {
            handler(sender, args);
        } catch (...) {
            Engine::World::ReportException(&sender, "Clicked", std::current_exception());
        }
    }
}

// ---- working materials

std::shared_ptr<Engine::Material> ToggleButton::WorkingMaterial(std::shared_ptr<Engine::Material>& working,
                                                                Engine::UIImage* image, bool& replacedMark) {
    const std::shared_ptr<Engine::Material>& source = material.Shared();
    if (!source) return nullptr;  // no template: nothing of the switch's own to paint
    // The current material is kept only if it is a copy with the template's shader. Anything else,
    // such as the template itself read back from the image, is replaced by a fresh copy.
    if (working && working != source && working->GetShader() == source->GetShader()) return working;
    working = std::make_shared<Engine::Material>(*source);
    // The image must receive the new copy, or later painting would go to a material that nothing
    // draws.
    if (image != nullptr) image->SetMaterial(working);
    // Tells Update to read the image's material back on the next frame.
    replacedMark = true;
    return working;
}

std::shared_ptr<Engine::Material> ToggleButton::LeverMaterial() {
    return WorkingMaterial(_leverMaterial, leverImage.Get(), _changed_material_lv);
}

std::shared_ptr<Engine::Material> ToggleButton::BackgroundMaterial() {
    return WorkingMaterial(_backgroundMaterial, backgroundImage.Get(), _changed_material_bc);
}

// ---- redraw

void ToggleButton::UpdateUI(bool animateNow) {
    const auto leverOff = TextureOf(leverOffSprite);
    const auto leverOn = TextureOf(leverOnSprite);
    const auto backgroundOff = TextureOf(backgroundOffSprite);
    const auto backgroundOn = TextureOf(backgroundOnSprite);

    // Lever: while the pointer is over the switch the colours stay as the hover step left
    // them; the textures are written whatever the hover state. A locked ChangeColor lever is
    // left as it is.
    switch (leverTransitionType) {
        // Both sets get the same look, so the blend can move without any visible change.
        case TransitionType::None: {
            auto m = LeverMaterial();
            if (!mouseIsOver) SetColors(m.get(), kWhite, kWhite);
            SetTextures(m.get(), leverOff, leverOff);
            break;
        }
        // One texture in both sets and two colours: only the tint follows the blend.
        case TransitionType::ChangeColor:
            if (IsClickable) {
                auto m = LeverMaterial();
                if (!mouseIsOver) SetColors(m.get(), leverColorOff, leverColorOn);
                SetTextures(m.get(), leverOff, leverOff);
            }
            break;
        // The reverse of ChangeColor: white in both sets, so only the texture follows the blend.
        case TransitionType::ChangeImage: {
            auto m = LeverMaterial();
            if (!mouseIsOver) SetColors(m.get(), kWhite, kWhite);
            SetTextures(m.get(), leverOff, leverOn);
            break;
        }
    }

    // Background: no hover test.
    {
        auto m = BackgroundMaterial();
        switch (backgroundTransitionType) {
            case TransitionType::None:
                SetColors(m.get(), kWhite, kWhite);
                SetTextures(m.get(), backgroundOff, backgroundOff);
                break;
            case TransitionType::ChangeColor:
                // A locked background keeps the colours it has, such as the grey from
                // SetInteraction, while its texture is still written.
                if (IsClickable) SetColors(m.get(), backgroundColorOff, backgroundColorOn);
                SetTextures(m.get(), backgroundOff, backgroundOff);
                break;
            case TransitionType::ChangeImage:
                SetColors(m.get(), kWhite, kWhite);
                SetTextures(m.get(), backgroundOff, backgroundOn);
                break;
        }
    }

    if (!IsClickable) return;  // locked: neither the lever nor a blend moves
    // The local x of the lever: with size 100 it rests at +50 when on and at -50 when off.
    const float x = isOn ? size * 0.5f : -(size * 0.5f);
    const Engine::Vector3 target(x, 0.0f, 0.0f);
    const float blend = isOn ? 1.0f : 0.0f;
    if (animateNow) {
        // Each value has its own handle, so a new glide replaces the old one and starts from
        // wherever the value stands. This is what lets the per-frame redraw call this branch again
        // and again.
        Restart(leverPositionRoutine, AnimateLever(target));
        Restart(leverBlendRoutine, AnimateBlend(LeverMaterial(), blend));
        Restart(backgroundBlendRoutine, AnimateBlend(BackgroundMaterial(), blend));
    } else {
        if (Engine::UIImage* lever = leverImage.Get()) lever->GetTransform().SetLocalPosition(target);
        if (auto m = LeverMaterial()) m->SetFloat(Ids().blend, blend);
        if (auto m = BackgroundMaterial()) m->SetFloat(Ids().blend, blend);
    }
}

// ---- animation routines

void ToggleButton::Restart(Engine::RoutineHandle& handle, Engine::Routine routine) {
    // Stops the earlier routine first; otherwise two routines with different targets would pull at
    // the same value.
    if (handle) StopRoutine(handle);
    handle = StartRoutine(std::move(routine));
}

Engine::Routine ToggleButton::AnimateLever(Engine::Vector3 target) {
    while (true) {
        // Fetched again after each wait, since the image may be gone by the next frame.
        Engine::UIImage* lever = leverImage.Get();
        if (lever == nullptr) co_return;
        Engine::Transform& t = lever->GetTransform();
        const Engine::Vector3 current = t.LocalPosition();
        const Engine::Vector3 offset = target - current;
        if (glm::dot(offset, offset) < kArrivedSquared) co_return;
        // Covers a share of what is left, so the lever slows as it nears the target. From -50 to
        // +50 with a step of 0.25 it goes to -25, then to -6.25.
        t.SetLocalPosition(current + offset * AnimationStep());
        co_await Engine::NextFrame();
    }
}

// Holds its own share of the material, so the target stays alive while the routine waits, even if
// the switch has moved on to another copy.
Engine::Routine ToggleButton::AnimateBlend(std::shared_ptr<Engine::Material> target, float value) {
    if (!target) co_return;
    while (true) {
        const float current = target->GetFloat(Ids().blend);
        if (current == value) co_return;
        target->SetFloat(Ids().blend, current + (value - current) * AnimationStep());
        co_await Engine::NextFrame();
    }
}

// ---- clicks, state and lock

void ToggleButton::Click() {
    if (IsClickable) {
        isOn = !isOn;
        UpdateUI(animate);
    }
    // Called for a locked switch as well; OnClicked makes its own check of the lock.
    OnClicked();
}

void ToggleButton::OnClicked() {
    if (!IsClickable) return;
    // Bound handlers can destroy the switch, so no member may be touched after Invoke until this
    // reference has been tested.
    Engine::Ref<ToggleButton> self(this);
    onClick.Invoke();
    if (!self) return;  // a handler destroyed the switch
    // The state is read again after the bound handlers. If one of them calls SetToggleState(true)
    // during a click that turned the switch off, no text is cleared and Clicked reports on.
    if (!isOn) ClearContentTexts();
    if (Clicked.HasSubscribers()) Clicked.Raise(*this, ToggleButtonClickedEventArgs(isOn, this));
}

void ToggleButton::ClearContentTexts() {
    std::vector<Engine::SceneObject*> tagged;
    try {
        // Searches the whole world of the switch, not just the objects below it.
        tagged = GetSceneObject().GetWorld().FindObjectsWithTag(kContentTag);
    } catch (const Engine::UndefinedTagError&) {
        return;  // the scene does not define the tag: nothing to clear
    }
    // Held as references, so an object that goes away during the loop reads as null and is
    // skipped.
    std::vector<Engine::Ref<Engine::SceneObject>> objects(tagged.begin(), tagged.end());
    for (const auto& object : objects) {
        if (Engine::SceneObject* o = object.Get()) {
            if (auto* text = o->GetComponent<Engine::Text>()) text->SetText(std::string());
        }
    }
}

void ToggleButton::SetToggleState(bool value) {
    // A locked switch takes the new value too, but UpdateUI returns before moving anything; the
    // lever and blends catch up in the redraws after unlocking.
    isOn = value;
    UpdateUI(animate);
}

void ToggleButton::SetInteraction(bool val) {
    IsClickable = val;
    auto lever = LeverMaterial();
    auto background = BackgroundMaterial();
    if (val) {
        // These colours last until a redraw writes those of the transition type. The None and
        // ChangeImage types go to white, even when locked, though the lever waits until the
        // pointer has left; a locked ChangeColor part keeps its grey through redraws.
        SetColors(lever.get(), kWhite, kWhite);
        SetColors(background.get(), backgroundColorOff, backgroundColorOn);
        const auto leverOff = TextureOf(leverOffSprite);
        SetTextures(lever.get(), leverOff, leverOff);
    } else {
        SetColors(lever.get(), kGrey, kGrey);
        SetColors(background.get(), kGrey, kGrey);
    }
}

Engine::UIImage* ToggleButton::BackgroundImage() const { return backgroundImage.Get(); }

Engine::UIImage* ToggleButton::LeverImage() const { return leverImage.Get(); }

std::shared_ptr<Engine::Sprite> ToggleButton::BackgroundSprite() const {
    const Engine::UIImage* image = backgroundImage.Get();
    return image != nullptr ? image->GetSprite() : nullptr;
}

std::shared_ptr<Engine::Sprite> ToggleButton::LeverSprite() const {
    const Engine::UIImage* image = leverImage.Get();
    return image != nullptr ? image->GetSprite() : nullptr;
}

// ---- pointer

void ToggleButton::OnPointerClick(const Engine::PointerEventData&) { Click(); }

void ToggleButton::OnPointerEnter(const Engine::PointerEventData&) {
    if (hoverEffect == ToggleButtonHoverEffect::ChangeLeverColor) {
        auto m = LeverMaterial();
        // The hover colour goes into both sets, so it shows whatever the blend is.
        SetColors(m.get(), leverColorHovered, leverColorHovered);
    }
    // Set whatever the hover effect is; from here on UpdateUI leaves the lever's colours alone.
    mouseIsOver = true;
}

void ToggleButton::OnPointerExit(const Engine::PointerEventData&) {
    if (hoverEffect == ToggleButtonHoverEffect::ChangeLeverColor) {
        auto m = LeverMaterial();
        // Must match the lever colours that UpdateUI chooses by transition type, or the lever
        // would change colour again on the next redraw.
        if (leverTransitionType == TransitionType::ChangeColor) {
            SetColors(m.get(), leverColorOff, leverColorOn);
        } else {
            SetColors(m.get(), kWhite, kWhite);
        }
    }
    mouseIsOver = false;
}

// ---- steps

void ToggleButton::Awake() { UpdateUI(false); }

void ToggleButton::Update() {
    if (_changed_material_lv) {
        // Takes the material that the image reports for rendering, so that painting reaches what
        // is drawn. This has to come before the redraw below, which paints it.
        if (const Engine::UIImage* lever = leverImage.Get()) _leverMaterial = lever->MaterialForRendering();
        _changed_material_lv = false;
    }
    if (_changed_material_bc) {
        if (const Engine::UIImage* background = backgroundImage.Get())
            _backgroundMaterial = background->MaterialForRendering();
        _changed_material_bc = true;
    }
    // Animates whatever the animate setting says. After a click without animation the lever and
    // blends are already at their targets, so these routines end at once.
    UpdateUI(true);
}

void ToggleButton::OnValidate() {
    Engine::UIImage* background = backgroundImage.Get();
    Engine::UIImage* lever = leverImage.Get();
    // With either image missing nothing is done, not even the redraw.
    if (background == nullptr || lever == nullptr) return;
    const float s = size;
    const float grown = 1.0f + sizeModifier;
    // With size 100, BigLever gives a 125 x 125 lever on a 200 x 100 background, and SmallLever a
    // 100 x 100 lever on a 225 x 125 background.
    if (type == ToggleButtonType::BigLever) {
        lever->GetRectTransform().SetSize({grown * s, grown * s});
        background->GetRectTransform().SetSize({2.0f * s, s});
    } else {
        lever->GetRectTransform().SetSize({s, s});
        background->GetRectTransform().SetSize({2.0f * (1.0f + sizeModifier / 2.0f) * s, grown * s});
    }
    // This is the image's own colour, separate from the two colours in the material.
    if (backgroundTransitionType != TransitionType::ChangeColor) background->SetColor(kWhite);
    if (leverTransitionType != TransitionType::ChangeColor) lever->SetColor(kWhite);
    // Jumps, so that a changed size shows at once: going from 100 to 200 moves the resting place
    // of an unlocked lever from 50 to 100 on either side.
    UpdateUI(false);
}

}  // namespace Levrin
