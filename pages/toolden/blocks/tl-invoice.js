// tl-invoice: (being written)
