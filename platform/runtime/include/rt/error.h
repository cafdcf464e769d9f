#pragma once
// Run-time errors of the language runtime: a number and a description, as the
// original runtime raised them. Every failing runtime operation throws one.

#include <exception>
#include <string>
#include <string_view>

namespace rt {

// Error numbers the system's code relies on.
namespace err {
inline constexpr int InvalidCall = 5;  // invalid procedure call or argument
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int BadFileNameOrNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DeviceIO = 57;
inline constexpr int FileAlreadyExists = 58;
inline constexpr int BadRecordLength = 59;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int BadRecordNumber = 63;
inline constexpr int BadFileName = 64;
inline constexpr int TooManyFiles = 67;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int ObjectNotSet = 91;
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int ObjectRequired = 424;
inline constexpr int CannotCreateObject = 429;
inline constexpr int NoSuchMember = 438;
inline constexpr int DuplicateKey = 457;
inline constexpr int DbDuplicateKey = 3022;  // database: duplicate value in a unique index
}  // namespace err

// The description the original runtime gave an error number (its Spanish
// texts), or "Error definido por la aplicación o el objeto" for numbers it
// does not know.
std::string ErrorDescription(int number);

class RuntimeError : public std::exception {
  public:
    RuntimeError(int number, std::string description, std::string source = {});
    explicit RuntimeError(int number);

    int number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }
    const std::string& source() const noexcept { return source_; }
    const char* what() const noexcept override { return description_.c_str(); }

  private:
    int number_;
    std::string description_;
    std::string source_;
};

// Raises a run-time error; without a description the runtime's own text.
[[noreturn]] void Raise(int number, std::string_view description = {}, std::string_view source = {});

// The runtime's number for a failed call of the operating system (its
// errno): a full disk or a file past its size limit is "Disco lleno", a
// refused access "Permiso denegado", and so on.
int SystemErrorNumber(int osError);
// That number's description with the system's reason after it: "Disco
// lleno (No space left on device)".
std::string SystemErrorDescription(int osError);
// Raises that error.
[[noreturn]] void RaiseSystemError(int osError);

// The number and description of any exception in flight, as the error object
// of the original runtime would report them (a foreign exception becomes a
// generic error whose description is its what()).
struct ErrInfo {
    int number = 0;
    std::string description;
};
ErrInfo CurrentError(std::exception_ptr e);

}  // namespace rt
