#pragma once
// The match clock's text: minutes and seconds as two digits each, "00:00" to "59:59".

#include <string>

std::string clockText(int minutes, int seconds);
