// The one adapter between the door and the host PC: retraces in, keystrokes out.
#include "door_presenter.h"

#include <unistd.h>

#include "door.h"
#include "platform/host_pc/keyboard/keyboard.h"
#include "platform/host_pc/keyboard/pc_keys.h"
#include "platform/host_pc/presenters/presenters.h"
#include "platform/host_pc/vga/vga.h"

using namespace host::board;

namespace host::door {
namespace {

std::unique_ptr<Door>& TheDoor() {
    static std::unique_ptr<Door> door;
    return door;
}

class DoorPresenter : public presenters::InteractivePresenter {
public:
    explicit DoorPresenter(Door& door) : door_(door) {}

    void Retraces(uint64_t, uint64_t last) override {
        door_.Retrace(last, vga::FramePixels(), vga::DacEntries());
        PassEnd();
    }
    void PollInput() override {
        door_.Poll();
        PassEnd();
    }
    void Finish() override { door_.Finish(); }

private:
    // Any key of the caller, the time limit or a hang-up: one keystroke ends the intro as any
    // key does on a PC.
    void PassEnd() {
        if (door_.TakeEnd() && !ended_) {
            ended_ = true;
            keyboard::PushKeystroke(keyboard::kEnter);
        }
    }

    Door& door_;
    bool ended_ = false;
};

}  // namespace

bool StartDoor(const DoorOptions& options, std::string& error) {
    auto door = std::make_unique<Door>(options, STDIN_FILENO, STDOUT_FILENO);
    if (!door->Start(error)) return false;
    TheDoor() = std::move(door);
    return true;
}

std::unique_ptr<presenters::InteractivePresenter> MakeDoorPresenter() {
    if (!TheDoor()) return nullptr;
    return std::make_unique<DoorPresenter>(*TheDoor());
}

}  // namespace host::door
