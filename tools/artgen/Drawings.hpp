#pragma once
#include <span>

#include "artgen/AtlasBuilder.hpp"

namespace artgen {

// One drawing file's entry point: it adds its sprites and frame lists to the
// groups it owns.
struct Drawing {
    const char* name;
    void (*draw)(AtlasBuilder&);
};

// Every drawing the generator runs, in one explicit list (Drawings.cpp): a new
// drawing file adds its line there.
std::span<const Drawing> drawings();

}  // namespace artgen
