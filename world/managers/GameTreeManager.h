// Least form: it notes that the tree was launched; the tree, its slots and its animator come later,
// completing it in place.
#pragma once
// Builds the hotel tree of the held world in the main scene.

namespace Quillmere {

class GameTreeManager {
public:
    // Builds the start tree on the virtual floor (AR off) or the chosen anchor; logs "LaunchStartTree".
    void LaunchStartTree();
    bool IsLaunched() const { return _launched; }

private:
    bool _launched = false;
};

} // namespace Quillmere
