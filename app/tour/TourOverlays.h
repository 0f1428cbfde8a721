#pragma once
// The tagged overlays that tour travel and tour stops put into a neutral state, and the
// levers they use. Every object is looked up by tag among the active objects; a tag that no
// loaded scene defines, an object that is missing and a component that an object lacks each
// skip their step silently (the scenes provide them all).
//
// Levers: a body by its renderer's enabled flag and its local scale; an orbit or field line
// by the enabled flag of its VLineRenderer (field-line and mission-orbit objects also by
// their mesh renderer's); a label by its canvas group's alpha and its WorldSpaceUI scale.

#include "engine/core/Math.h"

#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
class World;
}  // namespace Engine

namespace TourOverlays {

// The first active object with the tag, or none (also for an undefined tag).
Engine::SceneObject* First(const Engine::World& world, std::string_view tag);
// Every active object with the tag in lookup order; none for an undefined tag.
std::vector<Engine::SceneObject*> All(const Engine::World& world, std::string_view tag);

void SetLocalScale(Engine::SceneObject* object, const Engine::Vector3& scale);
void SetRendererEnabled(Engine::SceneObject* object, bool enabled);
void SetMeshRendererEnabled(Engine::SceneObject* object, bool enabled);
void SetLineEnabled(Engine::SceneObject* object, bool enabled);
bool LineEnabled(const Engine::SceneObject* object);
void SetAlpha(Engine::SceneObject* object, float alpha);
void SetLabelScale(Engine::SceneObject* object, float scale);

// "Body_Earth" and "Body_Moon" get local scale (1, 1, 1).
void ResetEarthAndMoonScale(const Engine::World& world);
// "Orbit_Kir4" with its line on: the line off, "Label_Kir4" alpha 0 (the first object of
// each tag only; an orbit already hidden keeps its label).
void HideKirra4(const Engine::World& world);
// Hides what is shown of the Moon, the Kirra4 orbit, the field lines and the mission orbits:
// - "Orbit_Moon" with its line on: the line off, "Label_Moon" alpha 0, "Body_Moon"'s
//   renderer off;
// - "Orbit_Kir4" with its line on: the line off, "Label_Kir4" alpha 0;
// - "Orbit_IMF", then "Orbit_BepiColombo", then "Orbit_JUICE" with its line on: the line and
//   the object's mesh renderer off.
// The first object of each tag only; an overlay already hidden keeps its label and body.
void HideMissionOverlays(const Engine::World& world);

}  // namespace TourOverlays
