// Hidden service functions: device-memory dump, vendor-ID override, and the
// hexadecimal helpers of the VID field.
#pragma once

#include "app/app_state.h"
#include "app/controls.h"

#include <QString>

#include <cstdint>

namespace quelmar {

namespace devicelink {
class HidController;
}

// Hexadecimal text to a number; -1 for any character that is not a digit.
std::int32_t HexToInt(const QString& text);
// The key filter of the VID field: the key itself, or 0 to drop it.
char Edit2KeyPress(char key);

class ServiceFunctions {
public:
    ServiceFunctions(AppState& state, Controls& controls, devicelink::HidController& hidCtl)
        : state_(state), controls_(controls), hidCtl_(hidCtl) {}

    void Button2Click();   // dump into "11.bin"
    void bSaveClick();     // vendor-ID override
    void btSaveVIDClick(); // a walk over all devices

private:
    AppState& state_;
    Controls& controls_;
    devicelink::HidController& hidCtl_;
};

} // namespace quelmar
