#pragma once
#include "engine/data/Preferences.h"

namespace engine {

// Holds the current store's writes together for as long as it lives: a game step that
// writes several values in one moment (a completion and the level it raises, a payment and
// the inventory it comes from) declares one, and a kill leaves either all of them or none.
// Groups nest; the outermost one commits when it goes out of scope.
class SaveGroup {
public:
    SaveGroup() : _store(Preferences::Current()) { _store.BeginGroup(); }
    ~SaveGroup() {
        if (!_isEnded) _store.EndGroup();
    }
    SaveGroup(const SaveGroup&) = delete;
    SaveGroup& operator=(const SaveGroup&) = delete;

    // Ends the group now; false when its writes could not be committed (then none of them
    // is kept, and the store reads as its file holds). Later calls give the same answer.
    bool End() {
        if (_isEnded) return _isCommitted;
        _isEnded = true;
        _isCommitted = _store.EndGroup();
        return _isCommitted;
    }

private:
    PreferencesStore& _store;
    bool _isEnded = false;
    bool _isCommitted = false;
};

}  // namespace engine
