// The program-wide random source.
#include "board/Random.h"

RandomSource& ProgramRandom() {
    static RandomSource source;
    return source;
}
