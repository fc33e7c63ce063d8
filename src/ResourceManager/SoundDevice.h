// Whether the run has a sound device. The audio library opens its device
// anew for every buffer, source or stream made while it has none, with a
// failure block in the log each time, and every call of such an object then
// fails with another; so the device is tried once, and without one no sound
// object is made.
#pragma once

namespace System {
namespace Resource {

// Asked of the audio library on the first call, the answer kept for the run.
bool SoundDeviceOpens();

}  // namespace Resource
}  // namespace System
