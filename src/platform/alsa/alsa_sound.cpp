// The ALSA sound backend lands here.
