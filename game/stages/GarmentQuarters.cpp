/*
 * Gives each garment quarter its lower-case wording.
 */
#include "stages/GarmentQuarters.h"


const char* quarterName(Quarter quarter) {
    switch (quarter) {
    case Quarter::TopLeft: return "top left";
    case Quarter::TopRight: return "top right";
    case Quarter::BottomLeft: return "bottom left";
    case Quarter::BottomRight: return "bottom right";
    }
    // Reached only by a value outside the four enumerators.
    return "?";
}
