#pragma once

namespace game {

// The gossip and dialog window; offered through Provider<IDialogService>.
class IDialogService {
public:
    virtual ~IDialogService() = default;
    virtual bool IsDialogOpen() const = 0;
};

}  // namespace game
