#pragma once
// The real sound device, through OpenAL Soft.
//
// OpenOpenAlDevice opens a playback device (empty name: the machine's default) and gives a
// back end that mixes every voice as a 2D sound at the listener. Clips become OpenAL
// buffers of 16-bit samples (mono or stereo; more channels are mixed down to mono), shared
// by every voice that plays the same clip and freed when none does.
//
// OpenAL Soft reads its configuration from its usual files and from the file named by the
// environment variable ALSOFT_CONF; ALSOFT_DRIVERS chooses its output drivers. With the
// driver "wave" and `[wave] file = PATH` it writes its mix to a WAV file instead of a sound
// card, in real time (the tests use this).
//
// Fails, with error set, when no device can be opened or this build has no OpenAL Soft.

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace Engine {

std::unique_ptr<AudioBackend> OpenOpenAlDevice(const std::string& deviceName, std::string& error);
// Whether this build has the OpenAL Soft back end.
bool HaveOpenAl();

}  // namespace Engine
