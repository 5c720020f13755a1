// The deterministic test backend lands here.
