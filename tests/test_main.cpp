#include <gtest/gtest.h>

#include "runtime/cpu_routines.h"

// Every test program starts like the plugin's init: routines chosen, constants made.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  SelectCpuRoutines();
  PrepareConstantTables();
  const int result = RUN_ALL_TESTS();
  ReleaseConstantTables();
  return result;
}
