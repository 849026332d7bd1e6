/* The syntax pass borrows Debian's 32-bit ARM C headers, which are built for the hard-float
   calling convention, while armeabi-v7a passes floats in integer registers (softfp). Which
   functions glibc leaves unimplemented does not depend on that. */
#include <gnu/stubs-hard.h>
