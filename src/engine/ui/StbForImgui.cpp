// Dear ImGui as packaged here leaves font packing and rasterising to the system's stb
// libraries; their implementations are compiled once, here, beside the widget drawing that
// needs them.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
