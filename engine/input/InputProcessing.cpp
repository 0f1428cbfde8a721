/*
 * Turns parsed name-and-parameter entries into processors, the 2D composite and the sector
 * interaction, and runs input values through them. The FromParameters functions check names and
 * ranges and throw, so that the code run for every value can rely on sound settings. Processors
 * and the composite keep nothing between calls. SectorInteraction does: its answer depends on the
 * values Process saw before, which must therefore arrive in order.
 */
#include "engine/input/InputProcessing.h"

#include "engine/input/InputDevice.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

// ---------------------------------------------------------------- processors

InputProcessor InputProcessor::FromParameters(const NameAndParameters& entry) {
    InputProcessor p;
    if (InputNameEquals(entry.name, "StickDeadzone")) {
        p.kind = Kind::StickDeadzone;
        p.min = entry.GetFloat("min", 0.0f);
        p.max = entry.GetFloat("max", 0.0f);
        // Zero counts as not given, so a written "min=0" also becomes the default.
        if (p.min == 0.0f) p.min = defaultDeadzoneMin;
        if (p.max == 0.0f) p.max = defaultDeadzoneMax;
        // Equal bounds are refused because Apply divides by max - min. The negated form also turns
        // away NaN, for which every comparison is false.
        if (!(p.min < p.max)) throw std::invalid_argument("StickDeadzone needs min < max");
    } else if (InputNameEquals(entry.name, "Clamp")) {
        p.kind = Kind::Clamp;
        p.min = entry.GetFloat("min", 0.0f);
        p.max = entry.GetFloat("max", 0.0f);
        // std::clamp needs ordered bounds. As a missing bound is 0, "Clamp(min=1)" throws, while
        // "Clamp(min=-1)" gives the range -1 to 0.
        if (p.min > p.max) throw std::invalid_argument("Clamp needs min <= max");
    } else if (InputNameEquals(entry.name, "Invert")) {
        p.kind = Kind::Invert;
    } else {
        throw std::invalid_argument("unknown processor \"" + entry.name + "\"");
    }
    return p;
}

std::vector<InputProcessor> InputProcessor::ParseList(std::string_view text) {
    std::vector<InputProcessor> list;
    for (const NameAndParameters& entry : NameAndParameters::ParseList(text)) list.push_back(FromParameters(entry));
    return list;
}

InputValue InputProcessor::Apply(const InputValue& value) const {
    InputValue out = value;
    switch (kind) {
        case Kind::StickDeadzone: {
            if (value.type != InputValueType::Vec2) return out;
            float length = value.Magnitude();
            float adjusted = 0.0f;
            // With the defaults a length of 0.525 becomes (0.525 - 0.125) / 0.8 = 0.5. A length of
            // exactly min gives 0, so the output rises from zero without a jump.
            if (length >= min) adjusted = length > max ? 1.0f : (length - min) / (max - min);
            // With min above zero, a centred stick leaves here, before the division by its length.
            if (adjusted == 0.0f) return InputValue::Zero(InputValueType::Vec2);
            // Both components get the same factor, which keeps the direction: (0.315, 0.42) has
            // length 0.525 and becomes (0.3, 0.4), of length 0.5.
            out.data[0] = value.data[0] * (adjusted / length);
            out.data[1] = value.data[1] * (adjusted / length);
            return out;
        }
        case Kind::Clamp:
            if (value.type == InputValueType::Float) out.data[0] = std::clamp(value.data[0], min, max);
            return out;
        case Kind::Invert:
            if (value.type == InputValueType::Float || value.type == InputValueType::Vec2 ||
                value.type == InputValueType::Vec3) {
                for (int i = 0; i < value.Size(); ++i)
                    out.data[static_cast<size_t>(i)] = -value.data[static_cast<size_t>(i)];
            }
            return out;
    }
    return out;
}

// Each processor receives the result of the one before, so the order counts: 0.5 through Invert
// and then Clamp(min=0,max=1) gives 0, the other way round -0.5. An empty list returns the value
// unchanged.
InputValue InputProcessor::ApplyAll(const std::vector<InputProcessor>& processors, InputValue value) {
    for (const InputProcessor& p : processors) value = p.Apply(value);
    return value;
}

// ---------------------------------------------------------------- 2D vector composite

Vector2Composite Vector2Composite::FromParameters(const NameAndParameters& entry) {
    if (!InputNameEquals(entry.name, "2DVector"))
        throw std::invalid_argument("unknown composite \"" + entry.name + "\"");
    int mode = entry.GetInt("mode", 0);
    // Checked before the cast, since Combine knows only these three modes.
    if (mode < 0 || mode > 2) throw std::invalid_argument("2DVector mode must be 0, 1 or 2");
    return Vector2Composite{static_cast<Mode>(mode)};
}

int Vector2Composite::PartIndex(std::string_view name) {
    if (InputNameEquals(name, "up")) return Up;
    if (InputNameEquals(name, "down")) return Down;
    if (InputNameEquals(name, "left")) return Left;
    if (InputNameEquals(name, "right")) return Right;
    return -1;
}

Vector2 Vector2Composite::Combine(float up, float down, float left, float right) const {
    if (mode == Mode::Analog) return {right - left, up - down};
    // The absolute value is tested, so a part at -0.7 counts as pressed too.
    auto pressed = [](float v) { return std::fabs(v) >= 0.5f ? 1.0f : 0.0f; };
    Vector2 v{pressed(right) - pressed(left), pressed(up) - pressed(down)};
    // Up and right together give (1, 1), scaled to about (0.707, 0.707). Opposite parts cancel to
    // zero, which has no direction and would turn into NaN if normalised.
    if (mode == Mode::DigitalNormalized && (v.x != 0.0f || v.y != 0.0f)) v = glm::normalize(v);
    return v;
}

// ---------------------------------------------------------------- sector interaction

SectorInteraction SectorInteraction::FromParameters(const NameAndParameters& entry) {
    if (!InputNameEquals(entry.name, "Sector"))
        throw std::invalid_argument("unknown interaction \"" + entry.name + "\"");
    SectorInteraction s;
    // A bit mask of Direction values: 5 holds North and East, and -1 has every bit set.
    s.directions = entry.GetInt("directions", -1);
    int sweep = entry.GetInt("sweepBehavior", 0);
    if (sweep < 0 || sweep > 3) throw std::invalid_argument("Sector sweepBehavior must be 0 to 3");
    s.sweepBehavior = static_cast<SweepBehavior>(sweep);
    s.pressPoint = entry.GetFloat("pressPoint", 0.0f);
    // A press point of zero would count even a resting stick as pushed, and Process would never
    // return to Centred.
    if (s.pressPoint <= 0.0f) s.pressPoint = 0.5f;
    return s;
}

SectorInteraction::Direction SectorInteraction::NearestDirection(const Vector2& value) {
    if (value.x == 0.0f && value.y == 0.0f) return None;
    if (std::fabs(value.y) >= std::fabs(value.x)) return value.y > 0.0f ? North : South;
    return value.x > 0.0f ? East : West;
}

// A state machine fed one value at a time. With directions=1 and sweepBehavior=1, the values (0,
// 1), (1, 0), (0, 1), (0, 0) give Perform, Cancel, Perform, Cancel.
SectorInteraction::Result SectorInteraction::Process(const Vector2& value) {
    bool pushed = std::sqrt(value.x * value.x + value.y * value.y) >= pressPoint;
    // Tested before the state is looked at, so centring the stick ends every state, Locked sweeps
    // and Blocked included. Only a running perform reports Cancel.
    if (!pushed) {
        bool wasPerforming = state == State::Performing;
        state = State::Centred;
        return wasPerforming ? Result::Cancel : Result::Nothing;
    }
    bool held = Holds(NearestDirection(value));
    switch (state) {
        case State::Centred:
            if (held) {
                state = State::Performing;
                return Result::Perform;
            }
            // A push that begins in a sector not held is ignored until the stick is centred, under
            // AllowReentry too; only HistoryIndependent waits in Outside for a held sector.
            state = sweepBehavior == SweepBehavior::HistoryIndependent ? State::Outside : State::Blocked;
            return Result::Nothing;
        case State::Performing:
            if (held) return Result::Nothing;
            switch (sweepBehavior) {
                case SweepBehavior::Locked:
                    // The state stays Performing in a foreign sector, so the Cancel comes only
                    // from centring.
                    return Result::Nothing;
                case SweepBehavior::AllowReentry:
                case SweepBehavior::HistoryIndependent:
                    // Outside remembers that the push goes on, so entering a held sector performs
                    // again.
                    state = State::Outside;
                    return Result::Cancel;
                case SweepBehavior::DisallowReentry:
                    state = State::Blocked;
                    return Result::Cancel;
            }
            return Result::Nothing;
        case State::Outside:
            if (!held) return Result::Nothing;
            state = State::Performing;
            return Result::Perform;
        case State::Blocked:
            return Result::Nothing;
    }
    return Result::Nothing;
}

}  // namespace Engine
