/*
 * Builds a fresh window with recording effects and checks its width.
 */
#include <gtest/gtest.h>
#include "model/reactions.h"
TEST(Smoke, Builds) { velkaron::RecordingEffects fx; auto w = velkaron::freshWindow(fx); EXPECT_EQ(w.width, 8025); }
