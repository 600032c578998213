// placeholder until the read-back helper lands
