// The subcommands of velkaron-cli. Each takes the arguments after its name
// and returns the exit status.
#pragma once

namespace velkaron::cli {

int runShow(int argc, char** argv);
int runResponse(int argc, char** argv);
int runDesign(int argc, char** argv);

}  // namespace velkaron::cli
