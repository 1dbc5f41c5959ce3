// tl-signature: (being written)
