#pragma once

// The messages an install can end with, shown as they stand on the Extensions page.
namespace vimek::exttext {

inline constexpr const char* notStoreLink = "That isn't a Chrome Web Store link or extension id.";
inline constexpr const char* storeRefused = "The Chrome Web Store didn't hand that extension over.";
inline constexpr const char* cannotUnpack = "The extension couldn't be unpacked.";
inline constexpr const char* notExtension = "What came back isn't a Chrome extension.";
// The same for a package or folder the user chose on this computer.
inline constexpr const char* notExtensionFile = "That isn't a Chrome extension: it has no manifest.json at its top.";
inline constexpr const char* notInstalled = "Not installed.";
inline constexpr const char* notSupported = "Not supported in Vimek.";

} // namespace vimek::exttext
