// The Qt backend lands here.
