#pragma once
// The pictures of the toggle switch, drawn from their shapes: white shapes whose colour the
// switch's material gives, with anti-aliased edges (coverage of a pixel's area by the shape,
// sampled 4 x 4 per pixel).
//
//   sprites/SwitchTrack.png   128 x 64: a pill (a rectangle with half-circle ends)
//   sprites/SwitchKnob.png     64 x 64: a disc with a darker rim 4 pixels wide, so that the
//                             knob stands out on a track of its own colour (the grey of a
//                             locked switch)

#include "engine/render/Image.h"

#include <string>
#include <vector>

namespace UISprites {

struct Picture {
    std::string path;  // under the asset root
    Engine::Image image;
};

Engine::Image Track();
Engine::Image Knob();
// Every picture with its path.
std::vector<Picture> All();

}  // namespace UISprites
