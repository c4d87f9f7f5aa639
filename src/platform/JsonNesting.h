#pragma once
#include <string_view>

// Deeper nesting than this is refused before any JSON text from outside is parsed: no station
// document comes near it, and the reader and whoever walks the tree later recurse once a level,
// so a hostile document must not get to exhaust the stack.
namespace jsonnesting {

constexpr int kMaxDepth = 512;

// The deepest nesting of brackets outside strings; counting stops just past `limit`, so the
// cost is one pass over the text at most.
int Depth(std::string_view text, int limit = kMaxDepth);
}
