#pragma once

#include <stdexcept>
#include <string>

// Raised when a file cannot be read as it should: it ends early, a count or
// length does not fit what remains, or a value makes no sense. The message
// names the place (byte offset or field); readers that know the place give it
// apart too, so that a message can put it in words of its own.
class EReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;

    EReadError(const std::string& message, long long offset, std::string field, bool endsEarly)
        : std::runtime_error(message), offset_(offset), field_(std::move(field)), endsEarly_(endsEarly)
    {}

    // The byte where the failing field begins, or -1 when not known.
    long long offset() const { return offset_; }
    // The name of the failing field, or empty.
    const std::string& field() const { return field_; }
    // True when the bytes ran out: the file is cut short at offset().
    bool endsEarly() const { return endsEarly_; }

private:
    long long offset_ = -1;
    std::string field_;
    bool endsEarly_ = false;
};
