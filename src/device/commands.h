// The command lines the crossover understands, as pure functions of the
// window: "#", a two-letter operation and comma-separated fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/controls.h"

namespace velkaron {

// "A", "B" or "C": which way of a channel.
char wayLetter(Way way);
// "L" or "R" for a way's own channel; a left way carries "B" (both channels)
// while the channels are linked, so the device sets the right way alike.
char sideLetter(const Window& w, Way way);

// The 16-bit word that tells the device how the way's signal path is wired,
// read from what the panel shows: which value boxes are visible and what the
// section labels say. Terms are added, not or-ed.
std::uint16_t pathWord(const WayPanel& p);
// The word as it travels: four uppercase hexadecimal digits ("44A0").
std::string pathWordText(std::uint16_t word);

// The blocks of "#SF".
enum class Block : char { HighPass = 'H', LowPass = 'L', Svf1 = '1', Svf2 = '2', AllPass = 'A' };

std::string pathCommand(const Window& w, Way way, std::uint16_t word);  // #SP,w,s,pppp
std::string filterCommand(const Window& w, Way way, Block block, std::int16_t tap,
                          const std::string& second);  // #SF,w,s,b,ttt,xxx
std::string svfCommand(const Window& w, Way way, Block block, std::int16_t frequencyTap,
                       std::int16_t qTap);                                      // #SF,w,s,1|2,fff,qqq
std::string gainCommand(const Window& w, Way way, int attenuation, int boost);  // #SL,w,s,aa,bb
std::string allWaysGainCommand(int attenuation, int boost);                     // #SL,G,B,aa,bb

// The fixed second field of the one-pole and all-pass "#SF" commands: "1FF"
// from Apply, "000" from the all-pass frequency entry.
inline const std::string kOnePoleSecond = "1FF";
inline const std::string kAllPassEntrySecond = "000";

// What a command line was for, in the panels' words, for a message about
// it: "the command setting the 2 Poles Low Pass of Way C Left", "the request
// for its configuration". A line it does not know is quoted.
std::string commandPurpose(const Window& w, const std::string& line);

// What a setting command sets, as a status line names it: "the gain of Way C
// Left", "the Path"; nothing for a line that sets nothing it knows.
std::optional<std::string> commandSetting(const Window& w, const std::string& line);

}  // namespace velkaron
