/*
 * Passes whenever the test binary builds with the report writer header included.
 */
#include <gtest/gtest.h>
#include "report/rtf_writer.h"
TEST(Smoke, Builds) { SUCCEED(); }
