// The desktop links Debian's compiled stb; the web build compiles the glyph rasteriser here.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
