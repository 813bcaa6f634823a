#pragma once

namespace vocalyte {

/// The program writes nothing but its one fatal message: drops the diagnostics that Qt and FFmpeg
/// would print (device probing, decoder notes). Critical and fatal Qt messages still go out.
void silenceLibraryDiagnostics();

} // namespace vocalyte
