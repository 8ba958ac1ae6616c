// What every device subcommand does before it talks to the crossover.
#pragma once

#include <string>

#include "model/controls.h"

class QCoreApplication;

namespace velkaron::cli {

// The event loop the serial port waits in.
QCoreApplication& application();

// What the COM Ports dialog does when NAME is chosen (typed) and OK pressed
// without the download at connection.
void connectTo(Window& w, const std::string& name);

}  // namespace velkaron::cli
