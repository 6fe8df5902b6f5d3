#pragma once

// Result codes that cross the engine's layers. Operations report success and
// failure through these small integers rather than exceptions.
namespace MRV {

constexpr int RC_OK = 1;                 // success
constexpr int RC_NOTHING = 0;            // nothing done
constexpr int RC_FAIL = -1;              // general failure, or not handled
constexpr int RC_NO_DELEGATE = -108;     // empty delegate, or missing file
constexpr int RC_HANDLED = -109;         // input consumed / frame after stop / short read
constexpr int RC_RESET = -110;           // lost device reset, or group already loaded
constexpr int RC_STARTUP_FAILED = -112;  // a start-up step failed
constexpr int RC_FINISHED = -113;        // an animator or tutorial step has finished
constexpr int RC_EXIT_OK = 100500;       // the program's normal end
constexpr int RC_EXIT_FAILED = -100500;  // the program's failed start

}  // namespace MRV
