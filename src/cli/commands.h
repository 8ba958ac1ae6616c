// The subcommands of velkaron-cli. Each takes the arguments after its name
// and returns the exit status.
#pragma once

namespace velkaron::cli {

int runShow(int argc, char** argv);
int runResponse(int argc, char** argv);
int runDesign(int argc, char** argv);
int runCrossover(int argc, char** argv);
int runFit(int argc, char** argv);
int runPorts(int argc, char** argv);
int runCommands(int argc, char** argv);
int runUpload(int argc, char** argv);
int runApply(int argc, char** argv);
int runDownload(int argc, char** argv);
int runConnect(int argc, char** argv);
int runDiff(int argc, char** argv);
int runVersion(int argc, char** argv);
int runFlash(int argc, char** argv);
int runSheet(int argc, char** argv);
int runDevices(int argc, char** argv);
int runMeasure(int argc, char** argv);

}  // namespace velkaron::cli
