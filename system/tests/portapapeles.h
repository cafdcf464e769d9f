#pragma once
// What a program on an X display copied (its CLIPBOARD selection), read as
// another client reads it.

#include <chrono>
#include <optional>
#include <string>

namespace portapapeles {

// Waits within `plazo` for the clipboard to have an owner, the program
// that copied, and answers the text it gives as UTF-8; none when no owner
// came or it gives no text. Once read, the clipboard is left without owner,
// so that a copy that does not happen is not answered by the text of an
// earlier one, and an owner tells of the next copy.
std::optional<std::string> Tomar(const std::string& pantalla, std::chrono::milliseconds plazo);

}  // namespace portapapeles
