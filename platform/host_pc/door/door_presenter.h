// The door as the host PC's monitor and keyboard: started by the intro's front end before the
// program runs, then shown the frames as one more way of showing the mode 13h picture.
#pragma once

#include <memory>
#include <string>

#include "door_choice.h"

namespace host::presenters {
class InteractivePresenter;
}

namespace host::door {

// Asks the caller's terminal on standard input and output and chooses the way of drawing;
// the front end then asks the machine for the door's session (UseDoorSession). false with a message when the door
// cannot run.
bool StartDoor(const DoorOptions& options, std::string& error);

// The presenter for the door started; nullptr without one.
std::unique_ptr<presenters::InteractivePresenter> MakeDoorPresenter();

}  // namespace host::door
