#include "areakeep/board_config.h"

namespace areakeep {

namespace {

// Each read of the configuration as a step of the trap.
class TrapReads final : public zenta::ConfigReads {
public:
    explicit TrapReads(ErrorTrap& trap) : trap_(trap) {}

    std::optional<zenta::Failure> read(const std::function<void()>& read) override {
        if (trap_.step(read)) return std::nullopt;
        return trap_.last_error();
    }

private:
    ErrorTrap& trap_;
};

}  // namespace

std::optional<BoardConfig> read_board_config(ErrorTrap& trap, zenta::DataFiles& files) {
    trap.clear_last_error();
    TrapReads reads(trap);
    zenta::ConfigRead read = zenta::read_board_config(reads, files, kMainHandle);
    // Values are known only by their place in the file: once a read has
    // been passed over, every later value may stand in the wrong place.
    if (read.out_of_step) throw RunEnded{trap.handle(*read.out_of_step)};
    return std::move(read.config);
}

}  // namespace areakeep
