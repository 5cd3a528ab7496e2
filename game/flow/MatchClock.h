#pragma once
// The match clock's text for a count of seconds: minutes and seconds as two digits each, "00:00" to
// "59:59".

#include <string>

namespace flow {

std::string clockText(int seconds);

} // namespace flow
