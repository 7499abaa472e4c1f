// A pace timer that fires only when the test says so, as the event loop would deliver it.
#pragma once

#include <functional>
#include <vector>

#include "ui/follow/Pace.h"
#include "vcl/Forms.h"

class HandTimer : public PaceTimer {
public:
    void Start(int ms, std::function<void()> fire) override {
        Started.push_back(ms);
        Fire = std::move(fire);
    }
    void Stop() override { Fire = nullptr; }
    bool Active() const override { return static_cast<bool>(Fire); }
    // The wait ends now; false when none was armed.
    bool FireNow() {
        if (!Fire) {
            return false;
        }
        auto fire = std::move(Fire);
        Fire = nullptr;
        Application->Dispatch(fire);
        return true;
    }

    std::vector<int> Started;  // the waits asked for, in milliseconds
    std::function<void()> Fire;
};
