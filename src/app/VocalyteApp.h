#pragma once

namespace vocalyte {

/// The application: opens the song store, starts the updater and shows the first game window.
class VocalyteApp {
public:
    /// Runs the application's main loop; returns the process exit status.
    static int run(int argc, char** argv);
};

} // namespace vocalyte
