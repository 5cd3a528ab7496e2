#pragma once
// Reading the lab's input files with a bound on what each may cost: a file named by mistake (a device, a
// pipe, a huge log) is refused once it passes the bound instead of being read until memory runs out.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace balance {

// A file past its bound: a line too long, too many lines or too many bytes. what() names the path.
class PastItsBound : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The whole file, at most `mostBytes` long. Throws PastItsBound or, when it cannot be read,
// std::runtime_error, naming the path.
std::string readBoundedFile(const std::string& path, size_t mostBytes);

// The file line by line, each line without its '\n'. A line longer than `longestLine` or more than
// `mostLines` lines throw PastItsBound naming the path and line; a read error std::runtime_error. `each` gets
// the line's number (from 1) and its text.
void readLines(const std::string& path, size_t longestLine, uint64_t mostLines,
               const std::function<void(uint64_t number, const std::string& line)>& each);

} // namespace balance
