// The order of an animation's OBJ frame files. Modelling tools number the files of an animation's
// frames, and some without zero padding (Blender writes a1.obj, a2.obj, ..., a48.obj), which a shell
// lists in text order: a1.obj, a10.obj, a11.obj, ..., a2.obj. Files named alike but for their number
// are therefore taken in the order of their numbers, whatever order they are given in.
#pragma once

#include <string>
#include <vector>

// Names in the order of their numbers when there are two or more and every one is the same name with
// a different number just before its extension ("walk_0001.obj", "frames/a7.obj"); otherwise Names as
// given. Numbers are compared by value, so "a01.obj" and "a1.obj" keep the order given.
std::vector<std::string> InFrameNumberOrder(const std::vector<std::string>& Names);
